#pragma once

namespace Recycling {

template <class T> class LinkedList;

namespace Internal {
template <class T> class Recycler;
}

// One link of a LinkedList. A pooled object embeds exactly one node for its whole life; the
// node moves between its pool's lists and is never copied, so a node's address identifies its
// object. A node knows which list holds it (none when it is in neither).
template <class T> class LinkedListNode {
public:
    LinkedListNode() = default;
    LinkedListNode(const LinkedListNode&) = delete;
    LinkedListNode& operator=(const LinkedListNode&) = delete;
    ~LinkedListNode() { Unlink(); }

    T* value() const { return _value; }
    LinkedListNode* next() const { return _next; }
    LinkedListNode* previous() const { return _previous; }
    const LinkedList<T>* list() const { return _list; }

    // Takes the node out of whichever list holds it.
    void Unlink();

private:
    friend class LinkedList<T>;
    friend class Internal::Recycler<T>;

    T* _value = nullptr;
    LinkedListNode* _previous = nullptr;
    LinkedListNode* _next = nullptr;
    LinkedList<T>* _list = nullptr;
};

// An intrusive doubly linked list: it links nodes that live elsewhere (inside the pooled
// objects) and never allocates. Every operation is constant time. A node is in at most one
// list: adding a node takes it out of the list that held it first.
template <class T> class LinkedList {
public:
    using Node = LinkedListNode<T>;

    LinkedList() = default;
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;
    // The nodes outlive the list: they are left in no list.
    ~LinkedList() { Clear(); }

    int count() const { return _count; }
    bool empty() const { return _count == 0; }
    Node* first() const { return _first; }
    Node* last() const { return _last; }
    bool Contains(const Node* node) const { return node != nullptr && node->_list == this; }

    void AddFirst(Node* node) {
        node->Unlink();
        Link(node, nullptr, _first);
    }
    void AddLast(Node* node) {
        node->Unlink();
        Link(node, _last, nullptr);
    }
    // `after` must be in this list; adding a node after itself changes nothing.
    void AddAfter(Node* after, Node* node) {
        if (after == node) {
            return;
        }
        node->Unlink();
        Link(node, after, after->_next);
    }

    // Does nothing for a node of another list or of none.
    void Remove(Node* node) {
        if (!Contains(node)) {
            return;
        }
        (node->_previous != nullptr ? node->_previous->_next : _first) = node->_next;
        (node->_next != nullptr ? node->_next->_previous : _last) = node->_previous;
        node->_previous = nullptr;
        node->_next = nullptr;
        node->_list = nullptr;
        --_count;
    }

    // Null when the list is empty.
    Node* RemoveFirst() {
        Node* node = _first;
        Remove(node);
        return node;
    }

    void Clear() {
        while (_first != nullptr) {
            Remove(_first);
        }
    }

private:
    void Link(Node* node, Node* previous, Node* next) {
        node->_previous = previous;
        node->_next = next;
        node->_list = this;
        (previous != nullptr ? previous->_next : _first) = node;
        (next != nullptr ? next->_previous : _last) = node;
        ++_count;
    }

    Node* _first = nullptr;
    Node* _last = nullptr;
    int _count = 0;
};

template <class T> void LinkedListNode<T>::Unlink() {
    if (_list != nullptr) {
        _list->Remove(this);
    }
}

} // namespace Recycling
